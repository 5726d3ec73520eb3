<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>QTXTab</name>
    <message>
        <source>Off</source>
        <translation>Desligado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ligado</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Login user name</source>
        <translation>Nome de utilizador</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>No notifications for policy conflicts</source>
        <translation>Sem notificações de conflitos de políticas</translation>
    </message>
    <message>
        <source>Continue printing</source>
        <translation>Continuar a imprimir</translation>
    </message>
    <message>
        <source>Cancel printing</source>
        <translation>Cancelar a impressão</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificar</translation>
    </message>
    <message>
        <source>Server, Port, and Login user information must be filled out.</source>
        <translation>É necessário preencher Servidor, Porta e Nome de utilizador.</translation>
    </message>
    <message>
        <source>You must click Verify after making changes.</source>
        <translation>Depois de fazer alterações, tem de clicar em Verificar.</translation>
    </message>
    <message>
        <source>Login failed. The user name or password you entered is incorrect.</source>
        <translation>Falha no início de sessão. O nome de utilizador ou a palavra-passe introduzidos estão incorretos.</translation>
    </message>
    <message>
        <source>Unable to connect to the server.</source>
        <translation>Não é possível ligar ao servidor.</translation>
    </message>
    <message>
        <source>Server and user credentials have been authenticated and policies have been applied.</source>
        <translation>O servidor e as credenciais do utilizador foram autenticados e as políticas foram aplicadas.</translation>
    </message>
    <message>
        <source>Credentials and policies will be checked again during printing.</source>
        <translation>As credenciais e as políticas serão verificadas novamente durante a impressão.</translation>
    </message>
    <message>
        <source>You do not have permission to print.</source>
        <translation>Não tem permissão para imprimir.</translation>
    </message>
    <message>
        <source>The identity of the server could not be confirmed.</source>
        <translation>Não foi possível confirmar a identidade do servidor.</translation>
    </message>
    <message>
        <source>The identity of the server %1 could not be confirmed:</source>
        <translation>Não foi possível confirmar a identidade do servidor %1:</translation>
    </message>
    <message>
        <source>It differs from the certificate trusted before for this server.</source>
        <translation>É diferente do certificado em que confiou anteriormente para este servidor.</translation>
    </message>
    <message>
        <source>SHA-256 fingerprint of its certificate:</source>
        <translation>Impressão digital SHA-256 do respetivo certificado:</translation>
    </message>
    <message>
        <source>Nothing has been sent to the server. Trust this certificate only if you know that it belongs to the server; it is then accepted for this server from now on.</source>
        <translation>Não foi enviado nada para o servidor. Confie neste certificado apenas se souber que pertence ao servidor; a partir de então será aceite para este servidor.</translation>
    </message>
    <message>
        <source>Trust this certificate</source>
        <translation>Confiar neste certificado</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 (%2 certificates)</source>
        <translation>%1 (%2 certificados)</translation>
    </message>
    <message>
        <source>The server&apos;s answer could not be read.</source>
        <translation>Não foi possível ler a resposta do servidor.</translation>
    </message>
</context>
<context>
    <name>zcurl</name>
    <message>
        <source>The server did not answer in time.</source>
        <translation>O servidor não respondeu a tempo.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was not accepted:</source>
        <translation>O certificado do servidor não foi aceite:</translation>
    </message>
    <message>
        <source>The server answered with status %1.</source>
        <translation>O servidor respondeu com o estado %1.</translation>
    </message>
    <message>
        <source>The headers of the answer are larger than %1 KiB.</source>
        <translation>Os cabeçalhos da resposta excedem %1 KiB.</translation>
    </message>
    <message>
        <source>The answer is larger than %1 KiB.</source>
        <translation>A resposta excede %1 KiB.</translation>
    </message>
    <message>
        <source>The connection ended before the whole answer had arrived.</source>
        <translation>A ligação terminou antes de a resposta completa ter chegado.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not valid HTTP.</source>
        <translation>A resposta do servidor não é HTTP válido.</translation>
    </message>
    <message>
        <source>The certificate&apos;s key is too short (%1 bits).</source>
        <translation>A chave do certificado é demasiado curta (%1 bits).</translation>
    </message>
    <message>
        <source>The certificate is signed with a weak algorithm.</source>
        <translation>O certificado está assinado com um algoritmo fraco.</translation>
    </message>
    <message>
        <source>The certificate does not meet this system&apos;s security requirements.</source>
        <translation>O certificado não cumpre os requisitos de segurança deste sistema.</translation>
    </message>
    <message>
        <source>The server must be a host name or an IP address.</source>
        <translation>O servidor tem de ser um nome de anfitrião ou um endereço IP.</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535.</source>
        <translation>A porta tem de ser um número de 1 a 65535.</translation>
    </message>
    <message>
        <source>The headers and chunk framing of the answer are larger than %1 KiB.</source>
        <translation>Os cabeçalhos e a divisão em blocos da resposta excedem %1 KiB.</translation>
    </message>
    <message>
        <source>The certificate of the authority that issued it cannot be found.</source>
        <translation>Não foi possível encontrar o certificado da autoridade que o emitiu.</translation>
    </message>
    <message>
        <source>The certificate&apos;s signature cannot be read.</source>
        <translation>Não é possível ler a assinatura do certificado.</translation>
    </message>
    <message>
        <source>The public key of the certificate&apos;s issuer cannot be read.</source>
        <translation>Não é possível ler a chave pública do emissor do certificado.</translation>
    </message>
    <message>
        <source>The certificate&apos;s signature is not valid.</source>
        <translation>A assinatura do certificado não é válida.</translation>
    </message>
    <message>
        <source>The certificate is not valid yet.</source>
        <translation>O certificado ainda não é válido.</translation>
    </message>
    <message>
        <source>The certificate has expired.</source>
        <translation>O certificado expirou.</translation>
    </message>
    <message>
        <source>The certificate&apos;s start of validity is not a valid date.</source>
        <translation>O início da validade do certificado não é uma data válida.</translation>
    </message>
    <message>
        <source>The certificate&apos;s end of validity is not a valid date.</source>
        <translation>O fim da validade do certificado não é uma data válida.</translation>
    </message>
    <message>
        <source>The certificate is self-signed and not trusted.</source>
        <translation>O certificado é autoassinado e não é fidedigno.</translation>
    </message>
    <message>
        <source>The certificate chain ends in a self-signed certificate that is not trusted.</source>
        <translation>A cadeia de certificados termina num certificado autoassinado que não é fidedigno.</translation>
    </message>
    <message>
        <source>The authority that issued the certificate is not among the trusted ones.</source>
        <translation>A autoridade que emitiu o certificado não está entre as fidedignas.</translation>
    </message>
    <message>
        <source>The certificate cannot be verified.</source>
        <translation>Não é possível verificar o certificado.</translation>
    </message>
    <message>
        <source>The certificate has been revoked.</source>
        <translation>O certificado foi revogado.</translation>
    </message>
    <message>
        <source>An authority&apos;s certificate in the chain is not valid.</source>
        <translation>O certificado de uma autoridade da cadeia não é válido.</translation>
    </message>
    <message>
        <source>The certificate chain is longer than its authorities allow.</source>
        <translation>A cadeia de certificados é mais longa do que as suas autoridades permitem.</translation>
    </message>
    <message>
        <source>The certificate is not meant to identify a server.</source>
        <translation>O certificado não se destina a identificar um servidor.</translation>
    </message>
    <message>
        <source>The authority is not trusted to identify servers.</source>
        <translation>A autoridade não é fidedigna para identificar servidores.</translation>
    </message>
    <message>
        <source>The authority is marked as never to identify servers.</source>
        <translation>A autoridade está marcada para nunca identificar servidores.</translation>
    </message>
    <message>
        <source>The certificate does not match the authority that should have issued it.</source>
        <translation>O certificado não corresponde à autoridade que o deveria ter emitido.</translation>
    </message>
    <message>
        <source>The server presented no certificate.</source>
        <translation>O servidor não apresentou nenhum certificado.</translation>
    </message>
    <message>
        <source>The certificate was not issued for the server&apos;s name or address.</source>
        <translation>O certificado não foi emitido para o nome ou o endereço do servidor.</translation>
    </message>
    <message>
        <source>Secure connections are not available on this system.</source>
        <translation>As ligações seguras não estão disponíveis neste sistema.</translation>
    </message>
    <message>
        <source>The certificate is on the list of certificates never to be trusted.</source>
        <translation>O certificado consta da lista de certificados em que nunca se deve confiar.</translation>
    </message>
    <message>
        <source>The connection through the proxy server failed.</source>
        <translation>A ligação através do servidor proxy falhou.</translation>
    </message>
    <message>
        <source>The server refused the connection.</source>
        <translation>O servidor recusou a ligação.</translation>
    </message>
    <message>
        <source>The server closed the connection.</source>
        <translation>O servidor fechou a ligação.</translation>
    </message>
    <message>
        <source>The server&apos;s host name was not found.</source>
        <translation>O nome de anfitrião do servidor não foi encontrado.</translation>
    </message>
    <message>
        <source>The system does not allow the connection.</source>
        <translation>O sistema não permite a ligação.</translation>
    </message>
    <message>
        <source>The system has no resources left for the connection.</source>
        <translation>O sistema já não tem recursos para a ligação.</translation>
    </message>
    <message>
        <source>The connection timed out.</source>
        <translation>O tempo de ligação esgotou-se.</translation>
    </message>
    <message>
        <source>The network cannot be reached.</source>
        <translation>Não é possível aceder à rede.</translation>
    </message>
    <message>
        <source>The secure connection could not be set up.</source>
        <translation>Não foi possível estabelecer a ligação segura.</translation>
    </message>
    <message>
        <source>The TLS library failed.</source>
        <translation>A biblioteca TLS falhou.</translation>
    </message>
    <message>
        <source>The server asks for a client certificate, which this application does not send.</source>
        <translation>O servidor pede um certificado de cliente, que esta aplicação não envia.</translation>
    </message>
    <message>
        <source>The answer is compressed or coded in a way this application does not read.</source>
        <translation>A resposta está comprimida ou codificada de uma forma que esta aplicação não consegue ler.</translation>
    </message>
    <message>
        <source>The server&apos;s host name could not be looked up in time.</source>
        <translation>Não foi possível resolver a tempo o nome de anfitrião do servidor.</translation>
    </message>
    <message>
        <source>The name server did not answer in time.</source>
        <translation>O servidor de nomes não respondeu a tempo.</translation>
    </message>
</context>
</TS>
